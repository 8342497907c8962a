#include "host/present/display/port_presenter.h"
#include "host/seam/screen.h"
// A presenter past the seam.
#include "host/gdi/black_pages.h"
  #  include "host/user/user_internal.h"
// The shared host side reaching up into one display's own.
#include "host/present/x11/x_side.h"
