#include "designer/context_state.h"

namespace veltrix::designer {

ContextState::ContextState(tgraphcontext &context)
    : m_context(context), m_canvas(context.canvas), m_mappingMode(context.mappingMode),
      m_windowExtX(context.windowExtX), m_windowExtY(context.windowExtY),
      m_viewportExtX(context.viewportExtX), m_viewportExtY(context.viewportExtY),
      m_pageColumn(context.pageColumn), m_pageRow(context.pageRow), m_printing(context.printing),
      m_visibleRect(context.visibleRect)
{
}

ContextState::~ContextState()
{
    m_context.canvas = m_canvas;
    m_context.mappingMode = m_mappingMode;
    m_context.windowExtX = m_windowExtX;
    m_context.windowExtY = m_windowExtY;
    m_context.viewportExtX = m_viewportExtX;
    m_context.viewportExtY = m_viewportExtY;
    m_context.pageColumn = m_pageColumn;
    m_context.pageRow = m_pageRow;
    m_context.printing = m_printing;
    m_context.visibleRect = m_visibleRect;
    try {
        m_context.Recalc();
    } catch (const DiagramError &) {
        // The mapping put back is the one the boxes were measured with before; a failure here
        // was raised by the export itself already.
    }
}

} // namespace veltrix::designer
