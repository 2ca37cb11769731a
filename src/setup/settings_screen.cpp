// Not built yet.
#include "setup/settings_screen.h"

void SettingsScreen() {}
