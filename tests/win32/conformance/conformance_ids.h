/* Resource ids of the conformance cases' own resource script. */
#ifndef KELDORAN_CONFORMANCE_IDS_H
#define KELDORAN_CONFORMANCE_IDS_H

#define IDS_CONFORM_GREETING 100
#define IDS_CONFORM_EMPTY_NEXT 101
#define RT_CONFORM_DATA 1000
#define IDR_CONFORM_BYTES 1001
#define IDD_CONFORM_KEYS 200
#define IDC_CONFORM_EDIT 201
#define IDC_CONFORM_CHECK 202
#define IDC_CONFORM_UNIT 203

#endif
