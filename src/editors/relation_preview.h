#pragma once

#include <cstdint>
#include <string>

namespace veltrix::platform {
class Canvas;
}

namespace veltrix::editors {

// What the relation editor's preview shows: two boxes joined as the chosen type and
// participation would draw them.
struct RelationPreview
{
    int type = 0;           // 0 identifying, 1 non-identifying, 2 informative
    int parentEnd = 0;      // 0 mandatory (bar), 1 optional (circle)
    int childEnd = 0;       // the same for the child
    std::string parentName; // ANSI, as the model holds it
    std::string childName;
};

void PaintRelationPreview(platform::Canvas &canvas, int width, int height, const RelationPreview &preview);

} // namespace veltrix::editors
