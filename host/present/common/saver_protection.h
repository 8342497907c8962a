// Whether the saver asks for a password, read as the module reads it: a
// presenter that cannot lock the screen must not start a protected saver.
#pragma once

namespace host {

// The module's protection switch in the settings file of the profile
// folder; a file that exists but cannot be read counts as protected.
bool saverIsProtected();

}  // namespace host
