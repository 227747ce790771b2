#pragma once

#include "designer/graphcontext.h"

namespace veltrix::designer {

// What an export or a print run changes on a drawing context: the canvas, the mapping, the page
// being drawn, the printing flag and the visible rectangle. Kept when made and put back when
// destroyed, also when drawing failed, with the boxes measured again for the restored mapping.
class ContextState
{
public:
    explicit ContextState(tgraphcontext &context);
    ~ContextState();
    ContextState(const ContextState &) = delete;
    ContextState &operator=(const ContextState &) = delete;

private:
    tgraphcontext &m_context;
    platform::Canvas *m_canvas;
    std::uint8_t m_mappingMode;
    std::int32_t m_windowExtX, m_windowExtY, m_viewportExtX, m_viewportExtY;
    std::int32_t m_pageColumn, m_pageRow;
    bool m_printing;
    Rect m_visibleRect;
};

} // namespace veltrix::designer
