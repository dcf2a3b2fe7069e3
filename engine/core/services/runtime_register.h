#pragma once
namespace eg {
// Registers the reflected classes of the folders, paths, display, clock, timers and pulsars.
void RegisterRuntimeClasses();
}  // namespace eg
