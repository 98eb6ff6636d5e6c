#include "core/errorcode.h"
#include "core/mainthread.h"
#include "core/message.h"
#include "localisation/transstring.h"

#include "recordingsink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace core_message_test_file {

using namespace Message;

namespace {

TEST(ErrorTextTest, CodesSelectTheirTexts) {
    const auto& t = Translation::TransString().GetVesmiraIni()->ErrorCode;
    const std::string* texts[] = {&t.NO_Error,      &t.DXF_FILE_Open, &t.FSZ_FILE_Open,
                                  &t.INVALID_Dxf,   &t.INVALID_Ext,   &t.INVALID_Number,
                                  &t.SET_FILE_Open, &t.BROKEN_File,   &t.TOO_OLD_Ver};
    for (unsigned code = 0; code < std::size(texts); ++code) {
        EXPECT_EQ(GetErrorText(code), *texts[code]) << code;
        EXPECT_NE(GetErrorText(code), t.DefaultErr) << code;
    }
    EXPECT_EQ(GetErrorText(BROKEN_File), t.BROKEN_File);
    for (unsigned code : {9u, 1000u, static_cast<unsigned>(-1)}) {
        EXPECT_EQ(GetErrorText(code), t.DefaultErr) << code;
    }
    EXPECT_FALSE(t.DefaultErr.empty());
}

TEST(ErrorTextTest, FollowsTheCurrentTexts) {
    Translation::TransString().GetVesmiraIni()->ErrorCode.INVALID_Ext = "Invalid extension.";
    EXPECT_EQ(GetErrorText(INVALID_Ext), "Invalid extension.");
    Translation::ResetTransString();
    EXPECT_NE(GetErrorText(INVALID_Ext), "Invalid extension.");
}

TEST(MessageDialogTest, KindsAndButtons) {
    TRecordingSink sink;
    TInfoDialog info;
    TConfirmDialog confirm;
    TErrorDialog error;
    info.Show("i");
    confirm.Show("c");
    error.Show("e");
    const auto shown = sink.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].type, mtInformation);
    EXPECT_EQ(shown[0].buttons, (TMsgDlgButtons{mbOK}));
    EXPECT_EQ(shown[1].type, mtConfirmation);
    EXPECT_EQ(shown[1].buttons, (TMsgDlgButtons{mbYes, mbNo}));
    EXPECT_FALSE(shown[1].buttons.Contains(mbOK));
    EXPECT_EQ(shown[2].type, mtError);
    EXPECT_EQ(shown[2].buttons, (TMsgDlgButtons{mbOK}));
    EXPECT_EQ(shown[2].text, "e");
}

TEST(MessageDialogTest, EachShowReturnsItsOwnResult) {
    TRecordingSink sink;
    sink.Answer(mrYes);
    sink.Answer(mrNo);
    TConfirmDialog confirm;
    EXPECT_EQ(confirm.Show("first?"), mrYes);
    EXPECT_EQ(confirm.Result(), mrYes);
    EXPECT_EQ(confirm.Text(), "first?");
    EXPECT_EQ(confirm.Show("second?"), mrNo);
    EXPECT_EQ(confirm.Result(), mrNo);
    EXPECT_EQ(confirm.Text(), "second?");
}

TEST(MessageDialogTest, HeadlessSinkWritesAndAnswersWithTheDefault) {
    ASSERT_FALSE(GetMessageSink().NeedsMainThread());
    testing::internal::CaptureStderr();
    EXPECT_EQ(TConfirmDialog().Show("Overwrite?"), mrYes);
    EXPECT_EQ(TInfoDialog().Show("Done"), mrOk);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, DialogCaption(mtConfirmation) + ": Overwrite?\n" + DialogCaption(mtInformation) +
                       ": Done\n");
}

TEST(MessageDialogTest, DefaultAndCancelButtons) {
    EXPECT_EQ(DefaultButton({mbYes, mbNo}), mbYes);
    EXPECT_EQ(DefaultButton({mbOK, mbCancel}), mbOK);
    EXPECT_EQ(DefaultButton({mbAbort, mbRetry, mbIgnore}), mbRetry);
    EXPECT_EQ(DefaultButton({mbNo, mbCancel}), mbNo);
    EXPECT_EQ(CancelButton({mbYes, mbNo}), mbNo);
    EXPECT_EQ(CancelButton({mbYes, mbNo, mbCancel}), mbCancel);
    EXPECT_EQ(CancelButton({mbOK}), mbOK);
    EXPECT_EQ(ModalResultOf(mbNo), mrNo);
    EXPECT_EQ(ModalResultOf(mbYes), mrYes);
}

TEST(MessageDialogTest, CaptionsAndButtonTextsComeFromTheResourceStrings) {
    const auto& c = Translation::TransString().GetResourceStringIni()->Consts;
    EXPECT_EQ(DialogCaption(mtError), c.SMsgDlgError);
    EXPECT_EQ(DialogCaption(mtConfirmation), c.SMsgDlgConfirm);
    EXPECT_EQ(DialogCaption(mtCustom), "");
    EXPECT_EQ(ButtonText(mbYes), c.SMsgDlgYes);
    EXPECT_EQ(ButtonText(mbCancel), c.SMsgDlgCancel);
}

TEST(MessageListTest, JoinsUnderAHeading) {
    TRecordingSink sink;
    TMessageList list;
    TErrorDialog dialog;
    EXPECT_EQ(list.ShowIfAny(dialog, "H"), 0);
    EXPECT_TRUE(sink.Shown().empty());

    list.Add("a");
    EXPECT_EQ(list.GetText("H"), "H\n\na");
    sink.Answer(mrOk);
    EXPECT_EQ(list.ShowIfAny(dialog, "H"), mrOk);
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, "H\n\na");
    EXPECT_EQ(sink.Shown()[0].type, mtError);

    list.Add("b");
    EXPECT_EQ(list.GetText("H"), "H\n\na\nb");
    list.Clear();
    EXPECT_EQ(list.ShowIfAny(dialog, "H"), 0);
    EXPECT_EQ(sink.Shown().size(), 1u);
}

TEST(MainThreadHandOffTest, WorkerDialogRunsOnTheWaitingMainThread) {
    ASSERT_TRUE(MainThread::IsMainThread());
    TRecordingSink sink(true);
    sink.Answer(mrNo);
    std::atomic<bool> finished{false};
    int result = -1;
    std::thread::id worker;
    std::thread t([&] {
        worker = std::this_thread::get_id();
        EXPECT_FALSE(MainThread::IsMainThread());
        result = TConfirmDialog().Show("from the worker");
        finished = true;
    });
    // The main thread waits on the worker that asks for a dialog: no deadlock.
    MainThread::WaitFor([&] { return finished.load(); });
    t.join();
    EXPECT_EQ(result, mrNo);
    const auto shown = sink.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].thread, std::this_thread::get_id());
    EXPECT_NE(shown[0].thread, worker);
}

TEST(MainThreadHandOffTest, HeadlessSinkNeedsNoMainThread) {
    TRecordingSink sink(false);
    std::thread::id shownOn;
    std::thread t([&] {
        TInfoDialog().Show("x");
        shownOn = std::this_thread::get_id();
    });
    t.join();  // a plain join: nothing has to serve the worker
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].thread, shownOn);
}

TEST(MainThreadHandOffTest, SynchronizeWakesAndPassesErrorsBack) {
    std::atomic<int> wakes{0};
    MainThread::SetWakeMainThread([&] { ++wakes; });
    EXPECT_FALSE(MainThread::CheckSynchronize());
    std::atomic<bool> finished{false};
    bool caught = false;
    std::thread::id ranOn;
    std::thread t([&] {
        try {
            MainThread::Synchronize([&] {
                ranOn = std::this_thread::get_id();
                throw std::runtime_error("refused");
            });
        } catch (const std::runtime_error& e) {
            caught = std::string(e.what()) == "refused";
        }
        finished = true;
    });
    MainThread::WaitFor([&] { return finished.load(); });
    t.join();
    MainThread::SetWakeMainThread(nullptr);
    EXPECT_TRUE(caught);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(wakes.load(), 1);

    // On the main thread the work runs at once.
    bool ran = false;
    MainThread::Synchronize([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(MainThreadHandOffTest, ManyWorkersAreAllServed) {
    TRecordingSink sink(true);
    constexpr int kWorkers = 4;
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i) {
        workers.emplace_back([&, i] {
            TErrorDialog().Show("worker " + std::to_string(i));
            ++finished;
        });
    }
    MainThread::WaitFor([&] { return finished.load() == kWorkers; });
    for (std::thread& w : workers) {
        w.join();
    }
    const auto shown = sink.Shown();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kWorkers));
    for (const auto& s : shown) {
        EXPECT_EQ(s.thread, std::this_thread::get_id());
    }
}

}  // namespace

}  // namespace core_message_test_file
