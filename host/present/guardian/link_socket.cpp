/*
 * Carries link messages over a socket, one packet each. Both senders end in sendParts, which hands
 * the kernel a list of memory pieces to join into one packet. Receiving takes a packet without
 * waiting, closes whatever descriptors came with it, and only then lets decodeMessage judge the
 * words; the caller's message is written only on success.
 */
#include "host/present/guardian/link_socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host::guardian {

namespace {

bool sendParts(int socket, iovec* parts, size_t count, WhenFull whenFull) {
  msghdr header{};
  header.msg_iov = parts;
  header.msg_iovlen = count;
  // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE, which
  // by default ends the process.
  const int flags = MSG_NOSIGNAL | (whenFull == WhenFull::Drop ? MSG_DONTWAIT : 0);
  for (;;) {
    if (sendmsg(socket, &header, flags) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

bool sendMessage(int socket, const LinkMessage& message, WhenFull whenFull) {
  std::vector<int32_t> words = encodeMessage(message);
  iovec part{words.data(), words.size() * sizeof(int32_t)};
  return sendParts(socket, &part, 1, whenFull);
}

bool sendPixels(int socket, const Box& rect, const uint32_t* pixels) {
  const int32_t count = pixels ? rect.width * rect.height : 0;
  std::array<int32_t, 6> header = pixelsHeader(rect, count);
  iovec parts[] = {{header.data(), sizeof header},
                   {const_cast<uint32_t*>(pixels), static_cast<size_t>(count) * sizeof(uint32_t)}};
  // A 64 by 10 band goes out as 24 header bytes and 2560 pixel bytes in one packet; null pixels
  // send the header alone.
  return sendParts(socket, parts, count > 0 ? 2 : 1, WhenFull::Wait);
}

Received receiveMessage(int socket, LinkEnd from, LinkMessage* message) {
  // One packet at most, and a word over to tell a longer one.
  static thread_local int32_t words[kMaxPacketBytes / sizeof(int32_t) + 1];
  iovec part{words, sizeof words};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  // Room for four descriptors; if more control data comes than fits, the kernel sets MSG_CTRUNC
  // and the packet is refused below.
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
  // A descriptor that came is closed, so none is left open by mistake.
  bool descriptors = false;
  for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
    // cmsg_len counts the control header too, so that is taken off first: 8 bytes of data mean two
    // descriptors.
    const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (size_t i = 0; i < count; ++i) {
      int fd = -1;
      std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
      close(fd);
      descriptors = true;
    }
  }
  std::optional<LinkMessage> decoded;
  const bool whole = (header.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) == 0 && !descriptors &&
                     got % sizeof(int32_t) == 0;
  if (whole) decoded = decodeMessage(from, words, static_cast<size_t>(got) / sizeof(int32_t));
  if (!decoded) return Received::Bad;
  *message = std::move(*decoded);
  return Received::Message;
}

}  // namespace host::guardian
