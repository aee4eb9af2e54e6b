// Headless SDL drivers for tests (dummy video and audio, the software renderer), unless the
// environment already names others. Call before SDL starts.
#pragma once

void UseHeadlessDrivers();
