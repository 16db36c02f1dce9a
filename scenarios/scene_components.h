#pragma once

namespace scenarios {

// Makes the scenario subsystem's scene components known to scene and template files.
void RegisterSceneComponents();

}  // namespace scenarios
