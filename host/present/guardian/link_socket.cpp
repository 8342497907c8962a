#include "host/present/guardian/link_socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host::guardian {

bool sendMessage(int socket, const LinkMessage& message, int passed, bool wait) {
  const std::vector<int32_t> words = encodeMessage(message);
  iovec part{const_cast<int32_t*>(words.data()), words.size() * sizeof(int32_t)};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  if (passed >= 0) {
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    cmsghdr* rights = CMSG_FIRSTHDR(&header);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(rights), &passed, sizeof(int));
  }
  const int flags = MSG_NOSIGNAL | (wait ? 0 : MSG_DONTWAIT);
  for (;;) {
    const ssize_t sent = sendmsg(socket, &header, flags);
    if (sent >= 0) return true;
    if (errno != EINTR) return false;
  }
}

Received receiveMessage(int socket, LinkMessage* message, int* passed) {
  *passed = -1;
  int32_t words[kMaxPacketBytes / sizeof(int32_t) + 1];
  iovec part{words, sizeof words};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 4)];
  header.msg_control = control;
  header.msg_controllen = sizeof control;
  ssize_t got = 0;
  do {
    got = recvmsg(socket, &header, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    // A peer that closed with our messages unread says so before its own
    // last messages are read; the error is said once.
  } while (got < 0 && (errno == EINTR || errno == ECONNRESET));
  if (got < 0)
    return errno == EAGAIN || errno == EWOULDBLOCK ? Received::Nothing : Received::Closed;
  if (got == 0) return Received::Closed;
  // Every descriptor that came is taken, so none is left open by mistake.
  int descriptors = 0;
  for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
    const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (size_t i = 0; i < count; ++i) {
      int fd = -1;
      std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
      if (descriptors++ == 0) {
        *passed = fd;
      } else {
        close(fd);
      }
    }
  }
  std::optional<LinkMessage> decoded;
  const bool whole = (header.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) == 0 && descriptors <= 1 &&
                     got % sizeof(int32_t) == 0;
  if (whole) decoded = decodeMessage(words, static_cast<size_t>(got) / sizeof(int32_t));
  if (!decoded) {
    if (*passed >= 0) close(*passed);
    *passed = -1;
    return Received::Bad;
  }
  *message = std::move(*decoded);
  return Received::Message;
}

}  // namespace host::guardian
