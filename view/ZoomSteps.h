// The steps of page zoom that the zoom keys go through.
#pragma once

// The zoom factor one step in (bIn) or out from dCurrent; a factor between two steps goes
// to the next one in that direction, and the ends stay where they are.
double NextZoomFactor(double dCurrent, bool bIn);
