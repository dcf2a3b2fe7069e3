#pragma once
namespace eg {
// Registers the display settings, timer and pulsar classes with the reflection registry (called by
// the engine's initialisation).
void RegisterCoreServicesClasses();
}  // namespace eg
