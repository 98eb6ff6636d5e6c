#pragma once
// The Qt Network backend of Platform::Http: each client owns its network
// access manager, made on first use in the thread that uses it; a request
// waits in a local event loop of that thread until the answer or the
// time-out. Loopback hosts are asked directly, others through the system's
// proxy settings.

namespace Platform::Http {

// Makes MakeHttpGet give Qt Network clients. Needs a QCoreApplication for
// the life of the clients.
void InstallQtHttpGet();

} // namespace Platform::Http
