/* Resource ids of the module, shared by the resource script and the code. */
#ifndef KELDORAN_RESOURCE_IDS_H
#define KELDORAN_RESOURCE_IDS_H

/* User-defined resource type of the module's own data. */
#define RT_KELDORAN_DATA 1000

/* Bitmaps */
#define IDB_BOARD 1000
#define IDB_CHALK_STRIP 1001

/* Data of type RT_KELDORAN_DATA */
#define IDR_GLYPH_TABLE 1002
#define IDR_FACTS 1003

/* String table */
#define IDS_PROTECTED_KEY 1000
#define IDS_PROFILE_FILE 1001
#define IDS_PASSWORD_SECTION 1002
#define IDS_PASSWORD_KEY 1003
#define IDS_MISMATCH 1004
#define IDS_CHANGE_PASSWORD_CAPTION 1005
#define IDS_BAD_OLD_PASSWORD 1006
#define IDS_APP_SECTION 1007
#define IDS_NO_HELP_MEMORY 1008
#define IDS_HELP_FILE 1009
#define IDS_NOT_SAVED 1010

/* Dialog templates */
#define IDD_CHANGE_PASSWORD 2000
#define IDD_GET_PASSWORD 2001
#define IDD_INVALID_PASSWORD 2002
#define IDD_CONFIGURE 2003

/* Icon group */
#define IDI_KELDORAN 108

#endif
