#pragma once
namespace eg {
// Registers the log, path and clock classes with the reflection registry (called by the engine's
// initialisation).
void RegisterCoreBaseClasses();
}  // namespace eg
