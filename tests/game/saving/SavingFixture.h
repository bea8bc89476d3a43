#pragma once
// The play fixture (a squirrel, three hollows, the spouse objects) with what the start scene
// gives the saves: a data folder of the test's own, the digest check on, and the save manager
// beside the seven managers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../player/PlayFixture.h"
#include "engine/platform/DataFolder.h"
#include "engine/serial/Sha1.h"
#include "game/save/ManagersSaveData.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/SaveManager.h"
#include "tests/game/save/SaveFolder.h"

namespace ho::test {

struct SavingFixture : PlayFixture {
    SaveFolder folder;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(DataFolder::Prepare(folder.path().string(), error)) << error;
        g.world.RegisterSceneBuilder("Preload", [this](Scene&) {
            GameObject* managers = BuildManagersObject();
            managers->FindChild("PlayerManager")->GetComponent<PlayerManager>()->useCheckSum = true;
            GameObject::Create("SaveManager", managers)->AddComponent<SaveManager>();
            ExtendManagers(*managers);
        });
        PrepareFiles();
        PlayFixture::SetUp();
    }
    // Runs before the boot: files the first start finds.
    virtual void PrepareFiles() {}
    // What a test adds to the start scene's managers object.
    virtual void ExtendManagers(GameObject&) {}

    SaveManager& saves() {
        return *GameObject::Find("Managers")->FindChild("SaveManager")->GetComponent<SaveManager>();
    }

    // A player record as data.dat with its true digest in check.dat.
    void PutPlayerRecord(const PlayerSaveData& record) const { PutPlayerBytes(EncodePlayerSaveData(record)); }
    void PutPlayerBytes(const Bytes& bytes) const {
        folder.Put("data.dat", bytes);
        const Result<Sha1Digest> digest = Sha1(bytes);
        ASSERT_TRUE(digest.IsOk());
        folder.Put("check.dat", Bytes(digest.Value().begin(), digest.Value().end()));
    }
    // What data.dat holds now.
    PlayerSaveData SavedPlayer() const {
        Result<PlayerSaveData> record = DecodePlayerSaveData(folder.Get("data.dat"));
        EXPECT_TRUE(record.IsOk()) << (record ? "" : record.Failure().ToString());
        return record ? record.Value() : PlayerSaveData{};
    }
    ManagersSaveData SavedManagers() const {
        Result<ManagersSaveData> record = DecodeManagersSaveData(folder.Get("ManagersData.dat"));
        EXPECT_TRUE(record.IsOk()) << (record ? "" : record.Failure().ToString());
        return record ? record.Value() : ManagersSaveData{};
    }
};

}  // namespace ho::test
