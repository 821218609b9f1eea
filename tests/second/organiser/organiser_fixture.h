/*
 * Gives the organiser model tests a fixture that rebuilds the folder tree from the model's
 * listener calls alone. MirrorTree keeps one stable id per node index, with index 0 unused and 1
 * and 2 the roots, and asserts the order rules on each add and removal. OrganiserTest attaches the
 * mirror in SetUp and compares it with the model in TearDown. Its helpers reach folders by key,
 * because renames and moves shift indices.
 */
#pragma once

#include "second/organiser/model/organiser_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// Mirrors the tree the way the window does, and checks on every call that the model keeps
// the node order the window relies on.
class MirrorTree : public TreeListener {
public:
    std::vector<int> ids{0, 1, 2}; // node i -> stable id
    std::map<int, int> parentOf{{1, 0}, {2, 0}};
    std::map<int, int> copiedFromId; // which node's state a copy takes
    int nextId = 3;
    int removals = 0;

    void folderAdded(int index, int parentIndex, int copiedFrom) override {
        ASSERT_EQ(index, static_cast<int>(ids.size())); // appended at the end
        ASSERT_GE(parentIndex, 1);
        ASSERT_LT(parentIndex, index); // parents come first
        const int id = nextId++;
        parentOf[id] = ids[parentIndex];
        // A copiedFrom of 0 is recorded as id 0; any other source index is turned into its stable
        // id now, before later removals shift indices.
        copiedFromId[id] = copiedFrom ? ids.at(copiedFrom) : 0;
        ids.push_back(id);
    }
    void foldersRemoved(const std::vector<int>& indices) override {
        for (std::size_t n = 0; n < indices.size(); ++n) {
            if (n > 0) {
                // Indices must fall strictly so that erasing one never shifts one still to come:
                // {7, 5} is accepted, {5, 7} is not.
                ASSERT_LT(indices[n], indices[n - 1]);
            }
            removeOne(indices[n]);
        }
    }
    void removeOne(int index) {
        ASSERT_GE(index, 3);
        ASSERT_LT(index, static_cast<int>(ids.size()));
        const int id = ids[index];
        // Every remaining node is checked, so a model that removes a parent before its child fails
        // here.
        for (int other : ids)
            ASSERT_NE(parentOf[other], id) << "node removed before its child";
        ids.erase(ids.begin() + index);
        ++removals;
    }
    void expectInStep(const OrganiserModel& m) const {
        ASSERT_EQ(static_cast<int>(ids.size()) - 1, m.FolderCount());
        // Starts at 3 to skip the roots; parents are compared by stable id, not by index.
        for (int i = 3; i <= m.FolderCount(); ++i)
            EXPECT_EQ(parentOf.at(ids[i]), ids[m.parentIndex(i)]) << m.nodeKey(i);
    }
};

class OrganiserTest : public ::testing::Test {
protected:
    OrganiserModel m;
    MirrorTree tree;
    void SetUp() override { m.setListener(&tree); }
    void TearDown() override { tree.expectInStep(m); }

    int folder(std::string_view key) {
        const int i = m.findFolder(key);
        EXPECT_NE(i, 0) << key;
        return i;
    }
    // Adds a folder under parentKey and names it.
    int make(std::string_view parentKey, std::string_view name) {
        const int i = m.addFolder(folder(parentKey));
        EXPECT_NE(i, 0);
        EXPECT_TRUE(m.renameFolder(i, name)) << name;
        // Looked up again by key, since the rename can move the folder away from index i.
        return folder(std::string(parentKey) + "\\" + std::string(name));
    }
    int item(std::string_view folderKey, std::string_view name, std::string_view text) {
        const int k = m.addItem(folderKey);
        EXPECT_TRUE(m.renameItem(k, name));
        m.setItemText(k, std::string(text));
        return k;
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (int i = 1; i <= m.FolderCount(); ++i)
            out.push_back(m.nodeKey(i));
        return out;
    }
    std::vector<std::string> itemsIn(std::string_view key) const {
        std::vector<std::string> out;
        for (int k : m.itemsOf(key))
            out.push_back(m.ItemName(k) + "=" + m.ItemText(k));
        return out;
    }
};

using Keys = std::vector<std::string>;

} // namespace jx
