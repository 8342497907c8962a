// The link's socket between two ends of a real socket pair: messages come
// one by one and whole, a descriptor rides along, and a peer that is gone
// is told apart from a peer that talks nonsense.
#include "host/present/guardian/link_socket.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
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
  Received take(LinkMessage* message, int* passed) {
    return receiveMessage(ends_[1], message, passed);
  }
  int ends_[2] = {-1, -1};
};

TEST_F(LinkSocketTest, MessagesArriveInOrderAndOneAtATime) {
  ASSERT_TRUE(sendMessage(ends_[0], ShowMessage{{1, 2, 3, 4}}));
  ASSERT_TRUE(sendMessage(ends_[0], ExitMessage{7}));
  LinkMessage message;
  int passed = 0;
  ASSERT_EQ(take(&message, &passed), Received::Message);
  EXPECT_TRUE(message == LinkMessage(ShowMessage{{1, 2, 3, 4}}));
  EXPECT_EQ(passed, -1);
  ASSERT_EQ(take(&message, &passed), Received::Message);
  EXPECT_TRUE(message == LinkMessage(ExitMessage{7}));
  EXPECT_EQ(take(&message, &passed), Received::Nothing);
}

TEST_F(LinkSocketTest, ADescriptorRidesAlongWithItsMessage) {
  const int memory = memfd_create("pixels", MFD_CLOEXEC);
  ASSERT_GE(memory, 0);
  ASSERT_EQ(ftruncate(memory, 4096), 0);
  ASSERT_TRUE(sendMessage(ends_[0], RegionMessage{1, 32, 32}, memory));
  close(memory);
  LinkMessage message;
  int passed = -1;
  ASSERT_EQ(take(&message, &passed), Received::Message);
  ASSERT_GE(passed, 0);
  struct stat status {};
  ASSERT_EQ(fstat(passed, &status), 0);
  EXPECT_EQ(status.st_size, 4096);
  close(passed);
}

TEST_F(LinkSocketTest, APeerThatLeftAfterItsLastWordsIsHeardOutThenGone) {
  // Our message lies unread at the peer when it goes: its own last message
  // must still be read before the end is seen.
  ASSERT_TRUE(sendMessage(ends_[1], InputMessage{}));
  ASSERT_TRUE(sendMessage(ends_[0], ExitMessage{0}));
  close(ends_[0]);
  ends_[0] = -1;
  LinkMessage message;
  int passed = -1;
  ASSERT_EQ(take(&message, &passed), Received::Message);
  EXPECT_TRUE(message == LinkMessage(ExitMessage{0}));
  EXPECT_EQ(take(&message, &passed), Received::Closed);
}

TEST_F(LinkSocketTest, PacketsThatAreNoMessageAreBadAndTheirDescriptorsClosed) {
  const int32_t unknownKind[] = {99};
  const int32_t halfAWord[] = {7};
  std::vector<int32_t> tooLong(kMaxPacketBytes / sizeof(int32_t) + 8, 0);
  ASSERT_EQ(send(ends_[0], unknownKind, sizeof unknownKind, 0),
            static_cast<ssize_t>(sizeof unknownKind));
  ASSERT_EQ(send(ends_[0], halfAWord, 2, 0), 2);
  ASSERT_GT(send(ends_[0], tooLong.data(), tooLong.size() * sizeof(int32_t), 0), 0);
  LinkMessage message;
  int passed = -1;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(take(&message, &passed), Received::Bad) << i;
    EXPECT_EQ(passed, -1) << i;
  }
  // A descriptor that came with a bad packet is not left open.
  const int spare = dup(0);
  ASSERT_GE(spare, 0);
  const int32_t unknown[] = {99};
  iovec part{const_cast<int32_t*>(unknown), sizeof unknown};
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
  EXPECT_EQ(take(&message, &passed), Received::Bad);
  EXPECT_EQ(passed, -1);
  // The number it had is free again: the next descriptor made takes it.
  const int next = dup(0);
  EXPECT_EQ(next, spare);
  close(next);
}

TEST_F(LinkSocketTest, APeerGoneIsClosedAndSendingToItFailsQuietly) {
  close(ends_[0]);
  ends_[0] = -1;
  LinkMessage message;
  int passed = -1;
  EXPECT_EQ(take(&message, &passed), Received::Closed);
  EXPECT_FALSE(sendMessage(ends_[1], ExitMessage{0}));  // no SIGPIPE either
}

TEST_F(LinkSocketTest, AFullSocketDropsWhatNeedNotWait) {
  int sent = 0;
  while (sendMessage(ends_[0], InputMessage{}, -1, false)) ++sent;
  EXPECT_GT(sent, 0);
}

}  // namespace
}  // namespace host::guardian
