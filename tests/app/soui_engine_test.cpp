// The window kit's set-up as the program runs it: what each step leaves in the application, and
// the end of the start-up when the image decoder is missing.
#include <gtest/gtest.h>

#include <cstring>

#include "app_fixture.h"
#include "kit_fixture.h"

namespace {

using namespace SOUI;

TEST(SOUIEngine, AnUnknownImageDecoderEndsTheStartUpWithALogLine) {
  for (const wchar_t* name : {L"imgdecoder-skia", L"", L"IMGDECODER-GDIP"}) {
    kittest::LogCapture log;
    SOUIEngine engine(name);
    EXPECT_EQ(engine.Init(GetModuleHandleW(nullptr)), 0);
    EXPECT_EQ(engine.GetApplication(), nullptr);
    EXPECT_EQ(SApplication::getSingletonPtr(), nullptr);
    EXPECT_EQ(log.Count(L"load interface [imgdecoder] failed!"), 1);
    ASSERT_FALSE(log.records.empty());
    EXPECT_EQ(log.records.back().tag, L"soui4");
    EXPECT_EQ(log.records.back().level, SLOG_WARN);
    EXPECT_EQ(log.records.back().function, "SOUIEngine::Init");
  }
}

TEST(SOUIEngine, EveryKitDecoderNameStarts) {
  for (const wchar_t* name : {L"imgdecoder-wic", L"imgdecoder-stb", L"imgdecoder-png", L"imgdecoder-gdip"}) {
    SOUIEngine engine(name);
    EXPECT_NE(engine.Init(GetModuleHandleW(nullptr)), 0) << testing::PrintToString(std::wstring(name));
    EXPECT_NE(engine.GetApplication(), nullptr);
    EXPECT_EQ(SApplication::getSingletonPtr(), engine.GetApplication());
  }
  EXPECT_EQ(SApplication::getSingletonPtr(), nullptr) << "the engine deletes its application";
}

TEST_F(AppKitTest, SetUpLoadsTheProgramsResourcesDefaultsTranslationAndTemplate) {
  ASSERT_NE(app(), nullptr);
  EXPECT_EQ(app()->GetHostClassName(), L"SOUIHOST");
  // UI defaults: unit dp, font, named strings.
  EXPECT_EQ(SLayoutSize::DefaultUnit(), SLayoutSize::dp);
  EXPECT_EQ(app()->GetDefaultFont().face, L"微软雅黑");
  EXPECT_EQ(app()->GetDefaultFont().size, 14);
  EXPECT_EQ(GETSTRING(L"@string/title"), L"Tallisko");
  EXPECT_EQ(GETSTRING(L"@string/ver"), L"1.0");
  // The Chinese translation: message-box words.
  EXPECT_EQ(app()->tr(L"ok", L"messagebox"), L"确定");
  EXPECT_EQ(app()->tr(L"cancel", L"messagebox"), L"取消");
  EXPECT_EQ(app()->tr(L"retry", L"messagebox"), L"重试");
  // The program's message-box template replaced the kit's stock one.
  pugi::xml_node tpl = SMessageBoxImpl::GetMsgTemplate();
  EXPECT_STREQ(tpl.attribute("trCtx").value(), "messagebox");
  EXPECT_TRUE(tpl.find_node([](pugi::xml_node n) { return std::strcmp(n.attribute("name").value(), "ztmessagebox") == 0; }));
  // The script module makes Lua modules.
  ASSERT_NE(app()->GetScriptFactory(), nullptr);
  SAutoRefPtr<IScriptModule> lua;
  ASSERT_TRUE(app()->GetScriptFactory()->CreateScriptModule(&lua));
  EXPECT_EQ(lua->GetIdentifier(), L"lua");
}

}  // namespace
