#pragma once

namespace devserver {

// Ends reading on every connection this process accepted on local TCP port `port`. An idle
// keep-alive connection then closes at once instead of holding its worker until its idle time
// runs out; a request being answered still gets its whole reply.
void stopReadingConnections(int port);

// Closes the connection accepted on local port `port` from remote port `peerPort` before a byte of
// its reply goes out. Its descriptor stays open on /dev/null, so the server's own writes and
// close, still to come, touch nothing else (and raise no SIGPIPE).
void closeBeforeReply(int port, int peerPort);

}  // namespace devserver
