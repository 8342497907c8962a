#include "host/present/x11/x11_presenter.h"
#include "host/seam/screen.h"
// A presenter past the seam.
#include "host/gdi/black_pages.h"
  #  include "host/user/user_internal.h"
