/*
 * Holds the shared texts, empty until loaded, and the fixed title.
 */
#include "module/shell/shared_strings.h"

SharedStringsRecord SharedStrings;
const char AppTitle[] = "Vantrell Keldoran";
