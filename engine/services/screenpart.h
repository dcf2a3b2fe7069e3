#pragma once
// The quarter of the screen a point lies in.

namespace eg {

// 0 top left, 1 top right, 2 bottom right, 3 bottom left.
int DetectScreenPart(int x, int y);

}  // namespace eg
