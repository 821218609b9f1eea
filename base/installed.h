#pragma once

// The one shape of the few services that code far below the windows reaches without being
// handed them: the language texts' message boxes, the scramblers' clock and generator, the
// language file, and the desktop routines for the registry, links and the tray icon, whose
// callers are spread over every window. A program's root installs each for its run, a test
// for its case; everything else is handed its services by constructor.
//
//     jx::Installed<jx::Prompter> boxes(prompter); // until `boxes` goes
//     jx::Prompter* p = jx::Installed<jx::Prompter>::current();
//
// Installations nest: the previous service returns when the inner one goes.

namespace jx {

template <class Service> class Installed {
public:
    explicit Installed(Service& service) : previous_(slot()) { slot() = &service; }
    ~Installed() { slot() = previous_; }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    // The service installed last and still in place, or nullptr.
    static Service* current() { return slot(); }

private:
    static Service*& slot() {
        static Service* service = nullptr;
        return service;
    }
    Service* previous_;
};

} // namespace jx
