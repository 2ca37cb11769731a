// Included first by every header of the terminal and audio internals: they
// belong to the platform layer (its library, its tests and benchmarks, and
// main(), which builds the terminal backend). The game reaches the machine
// through platform/backend.h and the services beside it.
#pragma once

#ifndef ZIRBELOT_PLATFORM_INTERNALS
#error "the terminal and audio internals belong to the platform layer; use platform/backend.h"
#endif
