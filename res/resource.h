/* Ids of Kelvaro's resources, controls and commands, shared by the resource
   script and the program. Plain defines only: the resource compiler reads
   this file too. The standard commands 57601 (open) and 57670 (help) come
   from the class library's standard_ids.h. */
#ifndef KELVARO_RES_RESOURCE_H
#define KELVARO_RES_RESOURCE_H

#define IDM_ABOUTBOX 0x0010              /* the About item of the system menu */
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101                 /* that item's text */
#define IDD_QUERY_DIALOG 102
#define IDR_MAINFRAME 128                /* the application icon; the main window's shortcuts */
#define IDR_MAIN_MENU 129
#define IDD_SET_MAX_CHG_TIME 131
#define IDD_WALK_DISTANCE 132

#define IDC_START 1002                   /* start picker */
#define IDC_END 1003                     /* end picker */
#define IDC_RESULT 1005                  /* result box */
#define IDC_SHOW 1006
#define IDC_CLEAR 1007
#define IDC_MAX_CHG_TIME_LIST 1010
#define IDC_WALK_METRES 1011             /* the walking limit's edit box */

#define ID_EXIT 32776
#define ID_ABOUT 32777
#define ID_SET_MAX_CHG_TIME 32784
#define ID_FILE_SAVE_DATA 32785        /* an imported network saved as a data file */
#define ID_RANKED_PLANS 32786          /* the ranked-plans mode, a check item */
#define ID_PLAN_BY_CHANGES 32787       /* the ranked plans' order: radio items, first to last */
#define ID_PLAN_BY_TIME 32788
#define ID_PLAN_BY_WALK 32789
#define ID_WALK_DISTANCE 32790         /* the walking-limit dialog */
#define ID_PLAN_PICTURE 32791          /* the picture window of the ranked plans */

#endif
