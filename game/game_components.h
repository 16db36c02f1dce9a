#pragma once

namespace engine {
class World;
}

namespace app {

// Every layer's scene components, so that scene and template files can name them, and their execution
// order in the world: the save controller loads the state before the composition root builds the container,
// and the root exists before every scene object that the container builds up. The one place that knows all
// layers, with the registration table.
void RegisterGameComponents(engine::World& world);

}  // namespace app
