/*
 * Ties a platform's own catalog loader to the common engine. Log-in fills the engine's lists
 * through the derived Load, and Run later builds the model from those lists.
 */
#include "reverse/direct_reader.h"

#include "core/projekt.h"

namespace veltrix::reverse {

TDirectCatalogReader::TDirectCatalogReader()
{
    m_engine.OnProgress = [this](const TRevEngine &, const std::string &line) {
        if (OnProgress)
            OnProgress(line);
    };
}

void TDirectCatalogReader::LogIn(const TDirectTarget &target)
{
    m_engine.Clear();
    try {
        Load(target, m_engine);
    } catch (...) {
        // Load may have filled some lists before it failed.
        m_engine.Clear();
        throw;
    }
}

void TDirectCatalogReader::Run(core::tprojekt &project, const TDirectOptions &options)
{
    m_engine.Options = options;
    m_engine.SetProject(&project);
    // Detaches the project even when the engine's Run throws.
    struct Detach
    {
        TRevDirect &engine;
        ~Detach() { engine.SetProject(nullptr); }
    } detach{m_engine};
    m_engine.Run();
}

} // namespace veltrix::reverse
