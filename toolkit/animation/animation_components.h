#pragma once

namespace toolkit {

// Lets scene, template and controller files name the toolkit's animation and art-tool types (and the
// engine's animation components): call once at program start, before the first file is read.
void RegisterAnimationComponents();

}  // namespace toolkit
