/* Command ids that the class library reserves for its standard commands.
   Plain defines: the resource script includes this file too. */
#ifndef KELVARO_FRAMEWORK_WIN32_STANDARD_IDS_H
#define KELVARO_FRAMEWORK_WIN32_STANDARD_IDS_H

#define ID_FILE_OPEN 0xE101 /* 57601: open a document */
#define ID_HELP 0xE146      /* 57670: help; F1 in any of the program's windows */

#endif
