/*
 * Defines the one display state that the hardware code shares.
 */
#include "gp2x/Gp2xDisplayState.h"

Gp2xDisplayState g_gp2xDisplay;
