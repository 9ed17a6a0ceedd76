#pragma once

namespace ravo::shell {

// Wires the SDK stand-ins for a person at the shell: the system's answer for "alipay://"
// follows the Alipay stand-in's installed flag (as the tests' harness wires it), and each
// payment stand-in asks for its outcome on a sheet of its own (OutcomeSheet). The social-login
// stand-in keeps its default answer, a sample account per platform. An address the app opens
// (a call, the store's page, a web site) is shown in an alert; with `hideLoopbackPorts` (the
// reproducible headless runs) a loopback address's port shows as "PORT".
void installShellStandIns(bool hideLoopbackPorts);

}  // namespace ravo::shell
