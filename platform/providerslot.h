#pragma once

#include <memory>
#include <utility>

// Where a unit finds the provider of what the system does for it (dialogs,
// print queues): the one a test installed, else the standard one the window
// layer set at start-up, else Fallback, which does nothing.
template<typename Provider, typename Fallback>
class ProviderSlot final
{
public:
    Provider &get() const { return m_installed ? *m_installed : *m_standard; }
    // nullptr takes the installed one away again.
    void install(std::unique_ptr<Provider> provider) { m_installed = std::move(provider); }
    // nullptr restores Fallback.
    void setStandard(std::unique_ptr<Provider> provider)
    {
        m_standard = provider ? std::move(provider) : std::make_unique<Fallback>();
    }

private:
    std::unique_ptr<Provider> m_installed;
    std::unique_ptr<Provider> m_standard = std::make_unique<Fallback>();
};
