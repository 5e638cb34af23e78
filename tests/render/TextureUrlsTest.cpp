// Url lists in the texture registry: the first entry that loads, web addresses
// passed over, file: urls, and one texture for a file however it is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "GlTestSupport.h"
#include "SceneBuilders.h"
#include "render/Textures.h"

namespace {

namespace fs = std::filesystem;

const std::wstring kLoadFailed = L"OpenGL::LoadFile() Failed to load texture image file!\n";
const std::wstring kAssignFailed = L" OpenGL::AddTexture() Failed to assign bitmap to new texture (name/id)!\n";

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }  // ASCII paths

class TextureUrls : public GlTest {
protected:
  void TearDown() override {
    OpenGL::SetPageFolder(nullptr);
    GlTest::TearDown();
  }
};

TEST_F(TextureUrls, TheFirstEntryThatLoadsIsTheTextureAndTheListIsRemembered) {
  const std::wstring list = L"\"" + TextureUrl("missing.png") + L"\" '" + TextureUrl("rgb8_3x2.png") + L"'";
  ConsoleCapture console;
  const uint32_t name = OpenGL::AddTexture(list.c_str(), dc);
  ASSERT_NE(0u, name);
  // The missing entry says why; no failure of the whole list follows.
  EXPECT_EQ((std::vector<std::wstring>{kLoadFailed}), console.Texts(WEXO_CONSOLE_ERROR));
  EXPECT_EQ(name, OpenGL::FindTexture(list.c_str()));
  EXPECT_FALSE(OpenGL::HasTextureFailed(list.c_str()));
  EXPECT_EQ(name, OpenGL::AddTexture(TextureUrl("rgb8_3x2.png").c_str(), dc));  // the same file, no second load
  EXPECT_EQ(1u, OpenGL::GetTextureCount());
  GLint width = 0;
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(3, width);
}

TEST_F(TextureUrls, AWebAddressIsSaidOnceAndPassedOver) {
  const std::wstring list = L"\"http://example.org/a.png\", \"" + TextureUrl("rgb24_3x2.bmp") + L"\"";
  ConsoleCapture console;
  const uint32_t name = OpenGL::AddTexture(list.c_str(), dc);
  EXPECT_NE(0u, name);
  EXPECT_EQ((std::vector<std::wstring>{L"OpenGL::AddTexture() Texture url 'http://example.org/a.png' is not a local "
                                       L"file; textures are read only from files.\n"}),
            console.Texts());
  // The frame finds the list's texture from now on and never asks again.
  EXPECT_EQ(name, OpenGL::FindTexture(list.c_str()));
}

TEST_F(TextureUrls, WhenNoEntryLoadsOneLineNamesThemAll) {
  const std::wstring list = L"'textures/none.png' \"https://example.org/b.png\" 'textures/also_none.bmp'";
  ConsoleCapture console;
  EXPECT_EQ(0u, OpenGL::AddTexture(list.c_str(), dc));
  EXPECT_EQ((std::vector<std::wstring>{kLoadFailed, kLoadFailed,
                                       L"OpenGL::AddTexture() None of the texture urls 'textures/none.png', "
                                       L"'https://example.org/b.png', 'textures/also_none.bmp' could be loaded.\n",
                                       kAssignFailed}),
            console.Texts(WEXO_CONSOLE_ERROR));
  EXPECT_TRUE(OpenGL::HasTextureFailed(list.c_str()));
  EXPECT_EQ(0u, OpenGL::GetTextureCount());

  // A list that names nothing asks for no texture, silently.
  console.Clear();
  EXPECT_EQ(0u, OpenGL::AddTexture(L"\"\" , ''", dc));
  EXPECT_EQ(0u, console.Count());
}

// A shape asks for its list's texture every frame: the web address is said at
// the first frame only, and a new url text (an edit in the grid) is read anew.
TEST_F(TextureUrls, AShapeReadsItsListOnceAndAgainWhenTheUrlChanges) {
  const std::wstring list = L"'https://example.org/a.bmp' '" + TextureUrl("red_blue_4x4.bmp") + L"'";
  Shape* shape = MakeShape(MakeBox(1, 1, 1), MakeAppearance(MakeMaterial(1, 1, 1), list.c_str()));
  ConsoleCapture console;
  for (int frame = 0; frame < 3; ++frame) shape->Render(nullptr, dc);
  EXPECT_EQ(1u, console.Count(WEXO_CONSOLE_WARNING));
  EXPECT_EQ(0u, console.Count(WEXO_CONSOLE_ERROR));
  const uint32_t first = OpenGL::FindTexture(list.c_str());
  EXPECT_NE(0u, first);

  const std::wstring edited = L"\"" + TextureUrl("rgb24_3x2.bmp") + L"\" \"" + TextureUrl("red_blue_4x4.bmp") + L"\"";
  shape->GetAppearance()->GetTexture()->SetTextProperty(L"Url", edited.c_str());
  shape->Render(nullptr, dc);
  const uint32_t second = OpenGL::FindTexture(edited.c_str());
  EXPECT_NE(0u, second);
  EXPECT_NE(first, second);
  EXPECT_EQ(2u, OpenGL::GetTextureCount());
  EXPECT_EQ(1u, console.Count(WEXO_CONSOLE_WARNING));
  VISTREL_DELETE(shape);
}

// The registry keys on the file's absolute, normal path: every way of naming
// one file beside the page gives the one texture, loaded once.
TEST_F(TextureUrls, OneFileNamedManyWaysIsOneTexture) {
  const fs::path folder = fs::path(testing::TempDir()) / ("vistrel_texture_names_" + std::to_string(getpid()));
  fs::create_directories(folder / "sub");
  fs::copy_file(fs::path(VISTREL_TEST_DATA_DIR) / "rgb8_3x2.png", folder / "x.png",
                fs::copy_options::overwrite_existing);
  fs::copy_file(fs::path(VISTREL_TEST_DATA_DIR) / "rgb8_3x2.png", folder / "a b.png",
                fs::copy_options::overwrite_existing);
  const std::wstring page = Wide(folder.string());
  OpenGL::SetPageFolder(page.c_str());

  ConsoleCapture console;
  const uint32_t name = OpenGL::AddTexture(L"x.png", dc);
  ASSERT_NE(0u, name);
  for (const std::wstring& url :
       {std::wstring(L"./x.png"), std::wstring(L"sub/../x.png"), std::wstring(L"sub//.././x.png"),
        std::wstring(L"'./x.png'"), std::wstring(L"file:x.png"), std::wstring(L"file:x%2Epng"), page + L"/x.png",
        L"file://" + page + L"/x.png", L"file://localhost" + page + L"/sub/../x.png"}) {
    EXPECT_EQ(name, OpenGL::AddTexture(url.c_str(), dc)) << url;
  }
  EXPECT_EQ(1u, OpenGL::GetTextureCount());
  EXPECT_EQ(page + L"/x.png", OpenGL::ResolveTexturePath(L"sub/../x.png"));

  // A file url's escapes are decoded; a file url of another host is no local file.
  const uint32_t spaced = OpenGL::AddTexture(L"file:a%20b.png", dc);
  EXPECT_NE(0u, spaced);
  EXPECT_NE(name, spaced);
  EXPECT_EQ(L"", OpenGL::ResolveTexturePath(L"file://server/x.png"));
  EXPECT_EQ(0u, console.Count(WEXO_CONSOLE_ERROR));
  EXPECT_EQ(0u, OpenGL::AddTexture(L"file://", dc));
  EXPECT_EQ((std::vector<std::wstring>{L"OpenGL::AddTexture() Texture url 'file://' names no file.\n"}),
            console.Texts(WEXO_CONSOLE_WARNING));
  fs::remove_all(folder);
}

}  // namespace
