/* Resource ids of the class library's tests. Plain defines: the test
   resource script reads this file too. */
#ifndef KELVARO_TESTS_LIBRARY_TEST_IDS_H
#define KELVARO_TESTS_LIBRARY_TEST_IDS_H

#define IDD_TEST_DIALOG 200
#define IDS_TEST_STRING 201
#define IDC_TEST_COMBO 210
#define IDC_TEST_EDIT 211
#define IDC_TEST_BUTTON 212

#endif
