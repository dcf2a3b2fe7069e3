#pragma once
// Between the platform's drawing layer (which owns SDL's video side and the window) and its input
// layer (which owns the event queue). Not for the engine.
struct SDL_Window;

namespace eg::platform_internal {

// Initialises SDL's video and events once (input may need events before a window exists).
bool EnsureVideo();
SDL_Window* Window();  // null while no mode is open
// Window pixels to virtual coordinates and back, under the current virtual resolution.
void WindowToVirtual(float wx, float wy, float& vx, float& vy);
void VirtualToWindow(float vx, float vy, float& wx, float& wy);
// The window was resized, maximised or restored: a driver may swap it another way now, so whether
// a swap keeps the shown frame is found again after the next one.
void RecheckSwap();
// The window's size may have changed: the open mode takes it, and the resize listener runs when it
// differs from the size known.
void WindowResized();

}  // namespace eg::platform_internal
