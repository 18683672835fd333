// Tests of the update manager's processing thread: the run on its own thread, its end event and a stop.
#include "installer/update/YUpdateWorker.h"

#include "core/YWaitUntil.h"
#include "core/events/YEventProcessor.h"
#include "core/events/YEventTarget.h"
#include "installer/update/YUpdateTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// Counts the end notifications of the worker. A plain int is enough: the handler runs on the
// test's thread, inside ProcessEvents, and not on the worker.
class FinishObserver : public YEventTarget
{
public:
    void OnFinish(YOnThreadNotifyParams*) { ++finishes; }
    int finishes = 0;
};
} // namespace

TEST(YUpdateWorkerTest, TheSelectionIsInstalledOnTheWorkerAndItsEndIsPostedToTheMainThread)
{
    for (bool stop : {false, true})
    {
        YUpdateFixture f;
        f.ServeIndex();
        f.service.Set("/downloadupdate/?name=P1mac&op=getupdate&updatename=Patch.1.5",
                      YTestWebService::Ok(f.data));
        auto update = f.Open();
        ASSERT_TRUE(update->CheckForUpdates());
        YEventProcessor processor;
        FinishObserver observer;
        {
            // The inner scope destroys the worker before the processor, the observer and the
            // update it refers to.
            YUpdateWorker worker(*update);
            worker.SetFinishProcessor(&processor);
            worker.OnFinish.AddHandler(&observer, &FinishObserver::OnFinish);
            // Asked for before Start, the stop is met before the first entry: nothing is
            // installed, yet the exit code is 0, ErrorText stays empty and the end event still
            // comes.
            if (stop)
                worker.RequestStop();
            worker.Start();
            // The end event waits in the queue until ProcessEvents below delivers it.
            ASSERT_TRUE(YWaitUntil([&] { return processor.GetQueuedCount() == 1; }));
            EXPECT_EQ(worker.GetExitCode(), 0);
            processor.ProcessEvents();
        }
        EXPECT_EQ(observer.finishes, 1);
        EXPECT_EQ(std::filesystem::exists(f.root / "main/files/new.txt"), !stop);
        EXPECT_EQ(YTestText(update->ErrorText), "");
    }
}
