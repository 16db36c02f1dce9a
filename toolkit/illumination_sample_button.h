#pragma once

namespace toolkit {

// An editor artefact with no members; nothing in the game uses it.
class IlluminationSampleButton {};

}  // namespace toolkit
