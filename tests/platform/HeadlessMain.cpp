// Every test here runs headless, however it is started.
#include "support/HeadlessEnv.h"

namespace {
const bool gHeadless = (UseHeadlessDrivers(), true);
}  // namespace
