// Rows of pixels inside an axis-aligned ellipse, shared by elliptic regions and Ellipse.
#pragma once

namespace platform {

// The pixel columns [*first, *last] of row `row` whose centres lie inside the ellipse with
// semi-axes `semiX`, `semiY` centred on the box of `width` x `height` pixels whose top-left
// pixel is (0, 0). Columns and rows may lie outside the box when the semi-axes exceed it.
// `inclusive` counts centres on the curve as inside. The result is mirror-symmetric in both
// axes by construction. False when the row holds no such pixel.
bool EllipseRowSpan(double semiX, double semiY, int width, int height, int row, bool inclusive,
                    int* first, int* last);

}  // namespace platform
