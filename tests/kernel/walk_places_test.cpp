#include "platform/kernel/walk_places.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct TestNode {
  explicit TestNode(std::string p) : place(std::move(p)) {}
  std::string place;
};

using Places = platform::WalkPlaces<TestNode>;
using Batch = std::vector<std::shared_ptr<TestNode>>;

Batch BatchOf(std::initializer_list<const char*> places) {
  Batch batch;
  for (const char* place : places) batch.push_back(std::make_shared<TestNode>(place));
  return batch;
}

std::vector<std::string> Order(const Places& places) {
  std::vector<std::string> order;
  for (size_t rank = 0; rank < places.Size(); ++rank) order.push_back(places.At(rank).place);
  return order;
}

TEST(WalkPlacesTest, SubfoldersGoRightAfterTheirFolderAndAKnownPlaceKeepsItsNode) {
  Places places;
  Batch top = BatchOf({"a", "b", "c"});
  ASSERT_EQ(places.Insert(top), 3u);
  places.MarkFirstUnreadRead();  // "a" is being read
  EXPECT_EQ(places.FirstUnread()->place, "b");
  EXPECT_EQ(places.FirstUnreadRank(), 1u);

  Batch below = BatchOf({"a1", "a2"});
  ASSERT_EQ(places.Insert(below), 2u);
  EXPECT_EQ(Order(places), (std::vector<std::string>{"a", "a1", "a2", "b", "c"}));
  EXPECT_EQ(places.FirstUnread()->place, "a1");

  Batch again = BatchOf({"a2", "a3", "b"});  // among known places, one at a time
  const TestNode* known = &places.At(2);
  ASSERT_EQ(places.Insert(again), 1u);
  EXPECT_EQ(&places.At(2), known);
  EXPECT_EQ(Order(places), (std::vector<std::string>{"a", "a1", "a2", "a3", "b", "c"}));

  EXPECT_EQ(places.PopFront()->place, "a");
  EXPECT_EQ(places.FirstUnreadRank(), 0u);
  EXPECT_EQ(places.PopFront()->place, "a1");  // taken before it was read
  EXPECT_EQ(places.FirstUnread()->place, "a2");
}

// Random runs of every operation against a plain ordered map of the same places: the order, the
// first place not read and its rank agree after each step.
TEST(WalkPlacesTest, AgreesWithAnOrderedMapThroughRandomWalks) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    Places places;
    std::map<std::string, bool> model;  // place -> not read yet
    for (int step = 0; step < 2000; ++step) {
      const unsigned choice = random() % 10;
      if (choice < 3) {
        // A folder's subfolders: a run below a place, known or not, sometimes with known ones.
        std::string parent(1 + random() % 3, static_cast<char>('a' + random() % 4));
        Batch batch;
        const unsigned count = 1 + random() % 4, start = random() % 3, apart = 1 + random() % 2;
        for (unsigned i = 0; i < count; ++i) {
          batch.push_back(std::make_shared<TestNode>(parent + static_cast<char>('0' + start + apart * i)));
        }
        size_t fresh = 0;
        for (const auto& node : batch) fresh += model.emplace(node->place, true).second ? 1 : 0;
        ASSERT_EQ(places.Insert(batch), fresh);
      } else if (choice < 5 && !model.empty()) {
        ASSERT_EQ(places.PopFront()->place, model.begin()->first);
        model.erase(model.begin());
      } else if (choice < 8 && places.AnyUnread()) {
        places.MarkFirstUnreadRead();
        for (auto& [place, unread] : model) {
          if (unread) {
            unread = false;
            break;
          }
        }
      } else if (!model.empty()) {
        const size_t rank = random() % model.size();
        auto at = std::next(model.begin(), static_cast<std::ptrdiff_t>(rank));
        if (!at->second) {
          places.MarkUnread(rank);
          at->second = true;
        }
      }
      ASSERT_EQ(places.Size(), model.size());
      size_t rank = 0;
      const std::string* firstUnread = nullptr;
      size_t firstUnreadRank = model.size();
      for (const auto& [place, unread] : model) {
        ASSERT_EQ(places.At(rank).place, place) << "seed " << seed << ", step " << step;
        ASSERT_EQ(places.Unread(rank), unread);
        if (unread && !firstUnread) {
          firstUnread = &place;
          firstUnreadRank = rank;
        }
        ++rank;
      }
      ASSERT_EQ(places.FirstUnreadRank(), firstUnreadRank) << "seed " << seed << ", step " << step;
      ASSERT_EQ(places.AnyUnread(), firstUnread != nullptr);
      if (firstUnread) {
        ASSERT_EQ(places.FirstUnread()->place, *firstUnread);
      }
    }
  }
}

}  // namespace
