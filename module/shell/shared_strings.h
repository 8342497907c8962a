// Texts from the string table, copied into fixed-capacity fields (each
// capacity counts the terminating zero), and the fixed title.
#pragma once

struct SharedStringsRecord {
  char protectedKey[22];           // 1000 "PWProtected"
  char profileFile[13];            // 1001 "control.ini"
  char passwordSection[22];        // 1002 "ScreenSaver"
  char passwordKey[16];            // 1003 "Password"
  char mismatchText[255];          // 1004
  char changePasswordCaption[30];  // 1005 "Change Password"
  char badOldPasswordText[255];    // 1006
  char appSection[40];             // 1007 "ScreenSaver.Keldoran", loaded by WinMain
  char noHelpMemoryText[255];      // 1008
  char helpFile[13];               // 1009 "control.hlp"
  char notSavedText[255];          // 1010, when a change cannot be written
};

extern SharedStringsRecord SharedStrings;
extern const char AppTitle[];  // "Vantrell Keldoran"
