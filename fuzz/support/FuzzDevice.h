// A headless rendering device for the fuzz targets that make textures (SDL's dummy video
// driver), started once per process and kept until it ends.
#pragma once

class TGfxDevice;

// Null when the device did not start.
TGfxDevice* FuzzDevice();
