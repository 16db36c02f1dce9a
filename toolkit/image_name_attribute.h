#pragma once

namespace toolkit {

// Marks a string field that holds a sprite name, for the editor; it has no effect at run time.
struct ImageNameAttribute {};

}  // namespace toolkit
