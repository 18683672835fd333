// Tests of the shared content description.
#include "text/YContent.h"

#include <gtest/gtest.h>

TEST(YContentTest, DefaultIsAnEmptyPlainText)
{
    YContent content;
    EXPECT_EQ(content.GetKind(), YContent::KindText);
    EXPECT_TRUE(content.GetText().IsEmpty());
    EXPECT_EQ(content.GetFont(), -1);
    EXPECT_TRUE(content.IsSameAs(YContent::FromText("")));
}

TEST(YContentTest, SettersCopyASharedRecordFirst)
{
    YContent a = YContent::FromText("level");
    YContent b = a;
    EXPECT_TRUE(a.SharesWith(b));
    b.SetAlignment(YContent::AlignRight);
    EXPECT_FALSE(a.SharesWith(b));
    EXPECT_EQ(a.GetAlignment(), 0u);
    EXPECT_EQ(b.GetText(), YString("level"));
    EXPECT_FALSE(a.IsSameAs(b));
}

TEST(YContentTest, KindsKeepTheirData)
{
    int image = 0;
    EXPECT_EQ(YContent::FromStyledText("<b>x</b>").GetKind(), YContent::KindStyledText);
    YContent picture = YContent::FromImage(&image, "caption");
    EXPECT_EQ(picture.GetKind(), YContent::KindImage);
    EXPECT_EQ(picture.GetImage(), &image);
    EXPECT_EQ(picture.GetText(), YString("caption"));
}

TEST(YContentTest, ClearEmptiesTheContentButKeepsTheAlignment)
{
    YContent content = YContent::FromStyledText("<b>x</b>");
    content.SetAlignment(9);
    content.SetTextFlags(17);
    content.SetFont(4);
    YContent shared = content;
    content.Clear();
    EXPECT_EQ(content.GetAlignment(), 9u);
    EXPECT_EQ(content.GetTextFlags(), 8u);
    EXPECT_EQ(content.GetKind(), YContent::KindText);
    EXPECT_TRUE(content.GetText().IsEmpty());
    EXPECT_EQ(content.GetFont(), -1);
    // The copy taken before keeps its own record.
    EXPECT_EQ(shared.GetTextFlags(), 17u);
    EXPECT_EQ(shared.GetKind(), YContent::KindStyledText);
}
