#pragma once
// Escape and Return as the keyboard's way to press a screen's buttons: a screen or pop-up names in
// its file the button each key stands for, and a press of the key is that button's click, run
// through the widget's own click event, so the screen answers it exactly as it answers the pointer.
namespace eg {

class TAppScreen;

// Called once a frame for the screen or pop-up that gets the frame's input, before its Interface.
// A press clicks the named button when the screen takes input and the button could be clicked with
// the pointer (enabled, shown, active); otherwise the press is used up and does nothing. A pointer
// click already recorded this frame goes first: the key waits for the next frame. Presses made
// while another screen had the input are dropped. Answers 1 when a button was clicked.
int PressKeyButtons(TAppScreen& screen);

}  // namespace eg
