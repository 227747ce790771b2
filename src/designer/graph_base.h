#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace veltrix::designer {

using platform::Point;
using platform::Rect;

class tgraphcontext;

// Positions a model may hold are brought into this range when their boxes are placed, so that
// sizes, margins and the mapping can be added to them without overflow; the drawing of a
// diagram that large fails on its size instead.
constexpr std::int32_t kMaxPosition = 100'000'000;
std::int32_t PlaceablePosition(std::int32_t position);

// A diagram object: a box or line of one drawing context, showing a model object (or, for the
// rubber figures, nothing) with a geometry of its own in logical units.
class tgraph_base
{
public:
    explicit tgraph_base(tgraphcontext &owner) : context(owner) {}
    virtual ~tgraph_base() = default;
    tgraph_base(const tgraph_base &) = delete;
    tgraph_base &operator=(const tgraph_base &) = delete;

    tgraphcontext &context;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0; // negative while a rubber frame is dragged up or left
    std::int32_t height = 0;
    bool visible = true;
    bool firstInvalidationPending = true;

    // Draws with the canvas's current pen mode.
    virtual void Paint();
    virtual void Draw();
    virtual void Erase();
    // Moves inside the context's area and marks the model changed.
    virtual void SetPos(std::int32_t x, std::int32_t y);
    virtual void MoveBy(std::int32_t dx, std::int32_t dy);
    virtual bool HitTest(std::int32_t x, std::int32_t y) const;
    // Hands the new object to the context list that owns it: the box list.
    virtual void Register(std::unique_ptr<tgraph_base> self);
    virtual Point GetCenter() const;
    virtual void Measure();
    // Normalises a negative width or height in the fields themselves.
    virtual Rect GetRect();
    // Queues the object's area, shadow included.
    virtual void Invalidate();
    virtual void InvalidateOnce();

    bool InsideRect(const Rect &outer);
    void SetBounds(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
    // Rounds the position to the context's grid, without clamping or marking anything changed.
    void SnapToGrid();
};

// Makes a diagram object and registers it with its context, which then owns it.
template <class T, class... Args> T &NewGraphObject(Args &&...args)
{
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T &made = *object;
    made.Register(std::move(object));
    return made;
}

} // namespace veltrix::designer
