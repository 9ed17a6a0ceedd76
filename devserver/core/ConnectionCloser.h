#pragma once

namespace devserver {

// Ends reading on every connection this process accepted on local TCP port `port`. An idle
// keep-alive connection then closes at once instead of holding its worker until its idle time
// runs out; a request being answered still gets its whole reply.
void stopReadingConnections(int port);

}  // namespace devserver
