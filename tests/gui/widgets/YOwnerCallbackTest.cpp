// Tests of the owner call-back: the begin and end notifications and the owned argument objects.
#include "gui/widgets/YOwnerCallback.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Owner
{
    std::vector<std::pair<int32_t, int64_t>> calls;
    bool throwing = false;
    // A static function cannot see the object, so the owner comes back through the context
    // pointer, which must be the Owner given to the panel.
    static void Receive(void* context, int32_t code, YTagBase* arguments)
    {
        auto* owner = static_cast<Owner*>(context);
        // Recorded before the throw below, so a failing owner still leaves its call in the list.
        owner->calls.push_back({code, arguments[0].GetValue()});
        EXPECT_EQ(arguments[3].GetKind(), YTagBase::KindReference);
        if (owner->throwing)
            throw YException(YString("Owner"), YString("owner failed"), 0);
    }
};

// Counts its deletions.
struct Counted : YObject
{
    explicit Counted(int& deleted)
        : deleted(deleted)
    {
    }
    ~Counted() override { ++deleted; }
    // Refers to the test's counter, which can still be read once the object is gone and must
    // outlive it.
    int& deleted;
};
} // namespace

TEST(YOwnerCallbackTest, BeginAndEndSetTheFlagAndCallWithTheirCodesAndTheArgument)
{
    Owner owner;
    YOwnerCallback panel(&Owner::Receive, &owner);
    YOwnerCallback::NotifyBegin(panel, 42);
    EXPECT_EQ(panel.state, 1);
    YOwnerCallback::NotifyEnd(panel, 43);
    EXPECT_EQ(panel.state, 0);
    // Begin arrives as code 5 and end as code 6, each with the argument it was given.
    EXPECT_EQ(owner.calls, (std::vector<std::pair<int32_t, int64_t>>{{5, 42}, {6, 43}}));

    // Without a function the flag still follows, nothing is called.
    YOwnerCallback silent;
    YOwnerCallback::NotifyBegin(silent, 1);
    EXPECT_EQ(silent.state, 1);
}

TEST(YOwnerCallbackTest, AnObjectOwnedByASlotIsDeletedAfterTheCallWhateverTheOwnerDid)
{
    for (bool throwing : {false, true})
    {
        SCOPED_TRACE(throwing);
        Owner owner;
        owner.throwing = throwing;
        int deleted = 0;
        // Four slots are needed because Receive looks at index 3. The loop sets that slot to 0,
        // yet Receive finds a reference there, so Call fills it in itself.
        YTagBase slots[4];
        for (YTagBase& slot : slots)
            slot.SetValue(0);
        // KindOwned hands the object over: the test must not delete it.
        slots[1].SetObject(new Counted(deleted), YTagBase::KindOwned);
        YOwnerCallback panel(&Owner::Receive, &owner);
        if (throwing)
            EXPECT_THROW(panel.Call(YOwnerCallback::CodeChanged, slots), YException);
        else
            panel.Call(YOwnerCallback::CodeChanged, slots);
        // Exactly one deletion, also when the owner throws and the exception leaves Call.
        EXPECT_EQ(deleted, 1);
        // The slot is emptied along with the deletion, so it keeps no pointer to the deleted
        // object.
        EXPECT_EQ(slots[1].GetKind(), YTagBase::KindNone);
    }
}
