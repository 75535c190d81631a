// The UDP sockets of the datagram channel. libcurl connects the channel's easy handle through these
// callbacks, so its "connection" is the sender's own UDP socket aimed at the collector, and it never
// closes it. The table is process-wide and outlives every sender.
#pragma once

#include <curl/curl.h>

// libcurl open-socket callback; client data: the sender. Returns the sender's UDP socket for the
// address family being connected, made on first use and made anew when an earlier datagram left an
// error on it (a refused port), so that the error cannot fail the new connect.
curl_socket_t OpenDatagramSocket(void* sender, curlsocktype purpose, curl_sockaddr* address);

// libcurl close-socket callback: leaves the socket open; returns 0.
int KeepSocketOpen(void* sender, curl_socket_t socket);

// Closes and forgets every socket of `sender`.
void CloseDatagramSockets(const void* sender);
