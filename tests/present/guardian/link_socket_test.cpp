// The link's socket between two ends of a real socket pair: messages come
// one by one and whole, the largest among them, and a peer that is gone is
// told apart from a peer that talks nonsense.
#include "host/present/guardian/link_socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace host::guardian {
namespace {

class LinkSocketTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends_), 0); }
  void TearDown() override {
    for (int fd : ends_) {
      if (fd >= 0) close(fd);
    }
  }
  // What the child sent, as the guardian reads it.
  Received take(LinkMessage* message) { return receiveMessage(ends_[1], LinkEnd::Child, message); }
  int ends_[2] = {-1, -1};
};

TEST_F(LinkSocketTest, MessagesArriveInOrderAndOneAtATime) {
  ASSERT_TRUE(sendMessage(ends_[0], WarpMessage{1, 2}));
  ASSERT_TRUE(sendMessage(ends_[0], ExitMessage{7}));
  LinkMessage message;
  ASSERT_EQ(take(&message), Received::Message);
  EXPECT_TRUE(message == LinkMessage(WarpMessage{1, 2}));
  ASSERT_EQ(take(&message), Received::Message);
  EXPECT_TRUE(message == LinkMessage(ExitMessage{7}));
  EXPECT_EQ(take(&message), Received::Nothing);
}

TEST_F(LinkSocketTest, TheLargestBandPassesWhole) {
  const PixelsMessage band{{0, 0, 128, display::kBandPixels / 128},
                           std::vector<uint32_t>(display::kBandPixels, 0x00FFFFFFu)};
  ASSERT_TRUE(sendMessage(ends_[0], band));
  // Sent from where the pixels are, it is the same message; black, too.
  ASSERT_TRUE(sendPixels(ends_[0], band.rect, band.pixels.data()));
  ASSERT_TRUE(sendPixels(ends_[0], {1, 2, 3000, 4000}, nullptr));
  LinkMessage message;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(take(&message), Received::Message) << i;
    EXPECT_TRUE(message == LinkMessage(band)) << i;
  }
  ASSERT_EQ(take(&message), Received::Message);
  EXPECT_TRUE(message == LinkMessage(PixelsMessage{{1, 2, 3000, 4000}, {}}));
}

TEST_F(LinkSocketTest, APeerThatLeftAfterItsLastWordsIsHeardOutThenGone) {
  // Our message lies unread at the peer when it goes: its own last message
  // must still be read before the end is seen.
  ASSERT_TRUE(sendMessage(ends_[1], InputMessage{}));
  ASSERT_TRUE(sendMessage(ends_[0], ExitMessage{0}));
  close(ends_[0]);
  ends_[0] = -1;
  LinkMessage message;
  ASSERT_EQ(take(&message), Received::Message);
  EXPECT_TRUE(message == LinkMessage(ExitMessage{0}));
  EXPECT_EQ(take(&message), Received::Closed);
}

TEST_F(LinkSocketTest, PacketsThatAreNoMessageAreBadAndTheirDescriptorsClosed) {
  const int32_t unknownKind[] = {99};
  const int32_t halfAWord[] = {7};
  std::vector<int32_t> tooLong(kMaxPacketBytes / sizeof(int32_t) + 8, 0);
  ASSERT_EQ(send(ends_[0], unknownKind, sizeof unknownKind, 0),
            static_cast<ssize_t>(sizeof unknownKind));
  ASSERT_EQ(send(ends_[0], halfAWord, 2, 0), 2);
  ASSERT_GT(send(ends_[0], tooLong.data(), tooLong.size() * sizeof(int32_t), 0), 0);
  // The guardian's own kind, good as it is, from the child.
  ASSERT_TRUE(sendMessage(ends_[0], HelloMessage{{0, 0, 10, 10}, 0, 0, {{{0, 0, 10, 10}, 1}}}));
  LinkMessage message;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(take(&message), Received::Bad) << i;
  // No message carries a descriptor: a good one with a descriptor is bad,
  // and the descriptor is not left open.
  const int spare = dup(0);
  ASSERT_GE(spare, 0);
  const std::vector<int32_t> exit = encodeMessage(ExitMessage{0});
  iovec part{const_cast<int32_t*>(exit.data()), exit.size() * sizeof(int32_t)};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  header.msg_control = control;
  header.msg_controllen = sizeof control;
  cmsghdr* rights = CMSG_FIRSTHDR(&header);
  rights->cmsg_level = SOL_SOCKET;
  rights->cmsg_type = SCM_RIGHTS;
  rights->cmsg_len = CMSG_LEN(sizeof(int));
  memcpy(CMSG_DATA(rights), &spare, sizeof(int));
  ASSERT_GT(sendmsg(ends_[0], &header, 0), 0);
  close(spare);
  EXPECT_EQ(take(&message), Received::Bad);
  // The number it had is free again: the next descriptor made takes it.
  const int next = dup(0);
  EXPECT_EQ(next, spare);
  close(next);
}

TEST_F(LinkSocketTest, APeerGoneIsClosedAndSendingToItFailsQuietly) {
  close(ends_[0]);
  ends_[0] = -1;
  LinkMessage message;
  EXPECT_EQ(take(&message), Received::Closed);
  EXPECT_FALSE(sendMessage(ends_[1], ExitMessage{0}));  // no SIGPIPE either
}

TEST_F(LinkSocketTest, AFullSocketDropsWhatNeedNotWait) {
  int sent = 0;
  while (sendMessage(ends_[0], InputMessage{}, WhenFull::Drop)) ++sent;
  EXPECT_GT(sent, 0);
}

}  // namespace
}  // namespace host::guardian
