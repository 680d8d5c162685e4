// The handheld programs have no projection queries.
#include "scene3d/ScreenProjection.h"

bool WorldToScreen(float, float, float, float&, float&, float&) { return false; }

bool ScreenToWorld(float, float, float, float&, float&, float&) { return false; }
