#pragma once

namespace engine {

// Registers the engine's own component types. The engine is a static library, so a type
// no code names would otherwise be left out by the linker.
void RegisterEngineComponents();

}  // namespace engine

namespace engine {

class Engine;

// The engine's own frame systems and hit testers.
void InstallEngineSystems(Engine& engine);

}  // namespace engine
