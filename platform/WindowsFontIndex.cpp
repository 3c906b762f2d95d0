// WindowsFontIndex.h: DirectWrite and the registry's wide calls; built on Windows only.
#include "platform/WindowsFontIndex.h"

#include <windows.h>
#include <dwrite_2.h>

#include <algorithm>
#include <cctype>

#include "platform/Invocation.h"
#include "platform/WideText.h"

namespace vorntext {

namespace {

// Releases a COM interface at the end of its scope.
template <typename Interface>
struct Com {
  // Owned: the one reference held here is given up in the destructor. Copying is deleted, since
  // two owners would release the same reference twice.
  Interface* pointer = nullptr;
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() {
    if (pointer) pointer->Release();
  }
  // Hands the bare slot to a call that fills it, without releasing what it held. Each Com is
  // therefore filled once, and those in loops are declared inside the loop body.
  Interface** operator&() { return &pointer; }
  Interface* operator->() const { return pointer; }
  explicit operator bool() const { return pointer != nullptr; }
};

// The path of a face's one file, when the local file loader (files on disk) loads it.
std::optional<std::string> LocalPathOf(IDWriteFontFace& face) {
  UINT32 count = 0;
  // The first call, with no array, only asks for the number of files. A face made of several files
  // has no single path to give, and the second call has room for just one pointer.
  if (FAILED(face.GetFiles(&count, nullptr)) || count != 1) return std::nullopt;
  Com<IDWriteFontFile> file;
  if (FAILED(face.GetFiles(&count, &file))) return std::nullopt;
  const void* key = nullptr;
  UINT32 keySize = 0;
  Com<IDWriteFontFileLoader> loader;
  // The key points into memory that belongs to the file object, so file must stay alive until the
  // path has been read from the key below.
  if (FAILED(file->GetReferenceKey(&key, &keySize)) || FAILED(file->GetLoader(&loader))) return std::nullopt;
  Com<IDWriteLocalFontFileLoader> local;
  // This query is the test for a file on disk: a loader of another kind, such as one serving fonts
  // from memory, lacks the interface and the face gets no path.
  if (FAILED(loader->QueryInterface(__uuidof(IDWriteLocalFontFileLoader), reinterpret_cast<void**>(&local)))) {
    return std::nullopt;
  }
  UINT32 length = 0;
  if (FAILED(local->GetFilePathLengthFromKey(key, keySize, &length))) return std::nullopt;
  // The length leaves out the terminator, but GetFilePathFromKey writes one and needs room for it.
  // The resize afterwards drops it, so that it does not end up inside the UTF-8 path.
  std::wstring path(length + 1, L'\0');
  if (FAILED(local->GetFilePathFromKey(key, keySize, path.data(), length + 1))) return std::nullopt;
  path.resize(length);
  return Utf8Text(path);
}

// One character, as DirectWrite's fallback reads a text: left to right, in Chinese.
class OneCharacterText : public IDWriteTextAnalysisSource {
 public:
  explicit OneCharacterText(const std::wstring& text) : text_(text) {}
  virtual ~OneCharacterText() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == __uuidof(IUnknown) || id == __uuidof(IDWriteTextAnalysisSource)) {
      *object = static_cast<IDWriteTextAnalysisSource*>(this);
      // No reference is counted for the pointer handed out, because the object's life is bound to
      // its scope and not to a count.
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on its caller's stack, for the one call.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // Gives the rest of the text from position on. At or past the end the answer is a null pointer
  // with length 0, which tells DirectWrite that there is no more text.
  HRESULT STDMETHODCALLTYPE GetTextAtPosition(UINT32 position, const WCHAR** text, UINT32* length) override {
    *text = position < text_.size() ? text_.c_str() + position : nullptr;
    *length = position < text_.size() ? static_cast<UINT32>(text_.size() - position) : 0;
    return S_OK;
  }
  // The text before a position starts at the first unit, so the position is itself the length:
  // position 1 in a surrogate pair gives one unit. Position 0 gives null and 0.
  HRESULT STDMETHODCALLTYPE GetTextBeforePosition(UINT32 position, const WCHAR** text, UINT32* length) override {
    *text = position > 0 && position <= text_.size() ? text_.c_str() : nullptr;
    *length = position <= text_.size() ? position : 0;
    return S_OK;
  }
  DWRITE_READING_DIRECTION STDMETHODCALLTYPE GetParagraphReadingDirection() override {
    return DWRITE_READING_DIRECTION_LEFT_TO_RIGHT;
  }
  // The locale holds for all units from position to the end. The min keeps the unsigned
  // subtraction from wrapping: for two units, position 0 gives 2 and position 5 gives 2 - 2 = 0.
  HRESULT STDMETHODCALLTYPE GetLocaleName(UINT32 position, UINT32* length, const WCHAR** locale) override {
    *length = static_cast<UINT32>(text_.size()) - std::min<UINT32>(position, static_cast<UINT32>(text_.size()));
    *locale = L"zh-CN";
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetNumberSubstitution(UINT32 position, UINT32* length,
                                                  IDWriteNumberSubstitution** substitution) override {
    *length = static_cast<UINT32>(text_.size()) - std::min<UINT32>(position, static_cast<UINT32>(text_.size()));
    *substitution = nullptr;
    return S_OK;
  }

 private:
  std::wstring text_;
};

// Characters from U+10000 on become a surrogate pair. U+20BB7 leaves 0x10BB7, whose upper bits
// 0x42 and lower ten bits 0x3B7 give D842 DFB7.
std::wstring Utf16Of(char32_t character) {
  if (character < 0x10000) return std::wstring(1, static_cast<wchar_t>(character));
  const char32_t above = character - 0x10000;
  return {static_cast<wchar_t>(0xD800 + (above >> 10)), static_cast<wchar_t>(0xDC00 + (above & 0x3FF))};
}

// The face of the font on disk when it has the character.
std::optional<FontFileFace> FaceOfFontWith(IDWriteFont& font, char32_t character) {
  BOOL has = FALSE;
  Com<IDWriteFontFace> face;
  // The character is asked for first, so no face is created for a font that lacks it. A failed
  // call counts the same as a missing character.
  if (FAILED(font.HasCharacter(character, &has)) || !has || FAILED(font.CreateFontFace(&face))) return std::nullopt;
  const std::optional<std::string> path = LocalPathOf(*face.pointer);
  if (!path) return std::nullopt;
  return FontFileFace{*path, static_cast<long>(face->GetIndex())};
}

// Asks the fallback for one regular-weight font. Without IDWriteFactory2, on systems older than
// Windows 8.1, it gives none, and DirectWriteFacesWithCharacter goes on with the families alone.
std::optional<FontFileFace> SystemFallbackFace(IDWriteFactory& factory, char32_t character) {
  Com<IDWriteFactory2> factory2;
  Com<IDWriteFontFallback> fallback;
  if (FAILED(factory.QueryInterface(__uuidof(IDWriteFactory2), reinterpret_cast<void**>(&factory2))) ||
      FAILED(factory2->GetSystemFontFallback(&fallback))) {
    return std::nullopt;
  }
  OneCharacterText text(Utf16Of(character));
  UINT32 mappedLength = 0;
  Com<IDWriteFont> mapped;
  FLOAT scale = 1.0f;
  // The length is counted in UTF-16 units, 1 or 2, not in characters. The call can succeed and
  // still map to no font, so the pointer is tested as well as the result.
  if (FAILED(fallback->MapCharacters(&text, 0, static_cast<UINT32>(Utf16Of(character).size()), nullptr, nullptr,
                                     DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_NORMAL,
                                     DWRITE_FONT_STRETCH_NORMAL, &mappedLength, &mapped, &scale)) ||
      !mapped) {
    return std::nullopt;
  }
  return FaceOfFontWith(*mapped.pointer, character);
}

// Appends to faces and leaves what is already there in front, so the fallback's choice keeps its
// first place. Each family offers at most one face, its closest match to the regular style.
void AddFamilyFaces(IDWriteFactory& factory, char32_t character, std::vector<FontFileFace>& faces) {
  Com<IDWriteFontCollection> collection;
  if (FAILED(factory.GetSystemFontCollection(&collection, FALSE))) return;
  // In the order of their files, not the collection's, which follows the order the
  // fonts were registered in: the same fonts give the same choice on every machine.
  std::vector<FontFileFace> found;
  for (UINT32 i = 0; i < collection->GetFontFamilyCount(); ++i) {
    Com<IDWriteFontFamily> family;
    Com<IDWriteFont> font;
    if (FAILED(collection->GetFontFamily(i, &family)) ||
        FAILED(family->GetFirstMatchingFont(DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STRETCH_NORMAL,
                                            DWRITE_FONT_STYLE_NORMAL, &font))) {
      // One unreadable family is passed over and the search goes on, unlike in
      // DirectWriteFacesOfFamily, where a failure gives up the whole answer.
      continue;
    }
    if (const std::optional<FontFileFace> face = FaceOfFontWith(*font.pointer, character)) found.push_back(*face);
  }
  // The face index settles the order among faces of one collection file, which share a path.
  std::sort(found.begin(), found.end(), [](const FontFileFace& a, const FontFileFace& b) {
    return a.path != b.path ? a.path < b.path : a.faceIndex < b.faceIndex;
  });
  for (const FontFileFace& face : found) {
    // Leaves out the fallback's face when its own family offers it again, and a face that two
    // families share.
    if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
  }
}

constexpr const char* kFontExtensions[] = {"ttf", "otf", "ttc", "pfa", "pfb"};

// Compares the text after the last dot in lower case, so "SIMSUN.TTC" matches "ttc". A path
// without a dot, or ending in one, is no font file. New entries in kFontExtensions must be in
// lower case.
bool HasFontExtension(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot + 1 >= path.size()) return false;
  std::string extension = path.substr(dot + 1);
  // The unsigned char matters: std::tolower is undefined for the negative values that bytes of a
  // non-ASCII path can have as plain char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find_if(std::begin(kFontExtensions), std::end(kFontExtensions),
                      [&extension](const char* known) { return extension == known; }) != std::end(kFontExtensions);
}

constexpr const wchar_t* kFontsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// One registry value as stored, with its variables not yet expanded. The type is kept so that
// UserFontFiles can tell which values need expanding.
struct FontsKeyValue {
  DWORD type = 0;
  std::wstring data;
};

// Every value of the Fonts key under root (HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER).
std::vector<FontsKeyValue> FontsKeyValues(HKEY root) {
  std::vector<FontsKeyValue> values;
  HKEY key;
  if (RegOpenKeyExW(root, kFontsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
  wchar_t name[512];
  wchar_t data[2048];
  for (DWORD index = 0;; ++index) {
    DWORD nameSize = sizeof name / sizeof name[0];
    // One wchar_t is held back for the terminator written below: at most 4094 bytes are read, so
    // its index is at most 2047. Both sizes are reset each turn because the call overwrites them.
    DWORD dataSize = sizeof data - sizeof data[0];
    DWORD type = 0;
    const LONG result =
        RegEnumValueW(key, index, name, &nameSize, nullptr, &type, reinterpret_cast<LPBYTE>(data), &dataSize);
    if (result == ERROR_NO_MORE_ITEMS) break;
    // A value whose name or data does not fit its buffer ends here too: it is left out and the
    // enumeration goes on with the next index.
    if (result != ERROR_SUCCESS) continue;
    data[dataSize / sizeof data[0]] = L'\0';
    values.push_back({type, data});
  }
  RegCloseKey(key);
  return values;
}

// A user's value without a folder names a file in the user's own fonts folder.
std::string UserFontFilePath(const std::string& value) {
  if (value.find('\\') != std::string::npos || value.find('/') != std::string::npos) return value;
  const std::string localAppData = EnvironmentValue("LOCALAPPDATA");
  // Without the variable the bare name is returned as it is, not joined to an empty folder.
  if (localAppData.empty()) return value;
  return localAppData + "\\Microsoft\\Windows\\Fonts\\" + value;
}

}  // namespace

// An empty list and no list differ: the first means that DirectWrite answered and has no such
// family, the second that a call failed. Callers must keep the two apart.
std::optional<std::vector<FontFileFace>> DirectWriteFacesOfFamily(const std::string& family) {
  Com<IDWriteFactory> factory;
  if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                 reinterpret_cast<IUnknown**>(&factory)))) {
    return std::nullopt;
  }
  Com<IDWriteFontCollection> collection;
  if (FAILED(factory->GetSystemFontCollection(&collection, FALSE))) return std::nullopt;
  UINT32 familyIndex = 0;
  BOOL exists = FALSE;
  if (FAILED(collection->FindFamilyName(WideText(family).c_str(), &familyIndex, &exists))) return std::nullopt;
  std::vector<FontFileFace> faces;
  if (!exists) return faces;
  Com<IDWriteFontFamily> fonts;
  if (FAILED(collection->GetFontFamily(familyIndex, &fonts))) return std::nullopt;
  for (UINT32 i = 0; i < fonts->GetFontCount(); ++i) {
    Com<IDWriteFont> font;
    Com<IDWriteFontFace> face;
    // A failure midway drops the faces found so far, so a partial list is never returned as if it
    // were the whole family.
    if (FAILED(fonts->GetFont(i, &font)) || FAILED(font->CreateFontFace(&face))) return std::nullopt;
    const std::optional<std::string> path = LocalPathOf(*face.pointer);
    // A face that is no file on disk can be none that the kernel reads either.
    if (!path) continue;
    FontFileFace indexed{*path, static_cast<long>(face->GetIndex())};
    // A simulated bold or oblique shares its face.
    if (std::find(faces.begin(), faces.end(), indexed) == faces.end()) faces.push_back(std::move(indexed));
  }
  return faces;
}

// The order is the preference: the fallback's face, if there is one, then the families' faces
// sorted by path. The second step needs the first one's result in the list to avoid repeating it.
std::vector<FontFileFace> DirectWriteFacesWithCharacter(char32_t character) {
  std::vector<FontFileFace> faces;
  Com<IDWriteFactory> factory;
  if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                 reinterpret_cast<IUnknown**>(&factory)))) {
    return faces;
  }
  if (std::optional<FontFileFace> face = SystemFallbackFace(*factory.pointer, character)) faces.push_back(*face);
  AddFamilyFaces(*factory.pointer, character, faces);
  return faces;
}

std::vector<std::string> MachineFontFilesTheKernelReads() {
  std::vector<std::string> files;
  char windowsFolder[MAX_PATH];
  const UINT length = GetSystemWindowsDirectoryA(windowsFolder, MAX_PATH);
  // On a buffer that is too small the call returns the size it needs, not 0, so both cases must be
  // tested before the folder is used.
  if (length == 0 || length >= MAX_PATH) return files;
  const std::string fontsFolder = std::string(windowsFolder) + "\\Fonts\\";
  for (const FontsKeyValue& entry : FontsKeyValues(HKEY_LOCAL_MACHINE)) {
    const std::string value = Utf8Text(entry.data);
    // Every byte of a non-ASCII character in UTF-8 has its top bit set, so testing the bytes is
    // enough.
    const bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii || value.size() >= 255) continue;
    // A bare "arial.ttf" becomes "C:\Windows\Fonts\arial.ttf" when Windows is in C:\Windows; a
    // value with a backslash is taken as a path already.
    const std::string path = value.find('\\') == std::string::npos ? fontsFolder + value : value;
    if (HasFontExtension(path)) files.push_back(path);
  }
  return files;
}

std::vector<std::string> UserFontFiles() {
  std::vector<std::string> files;
  for (const FontsKeyValue& entry : FontsKeyValues(HKEY_CURRENT_USER)) {
    if (entry.type != REG_SZ && entry.type != REG_EXPAND_SZ) continue;
    std::wstring value = entry.data;
    if (entry.type == REG_EXPAND_SZ) {
      wchar_t expanded[2048];
      const DWORD length = ExpandEnvironmentStringsW(value.c_str(), expanded, sizeof expanded / sizeof expanded[0]);
      // The returned length includes the terminator, and a result too long for the buffer returns
      // the size needed. In that case, or on failure, the unexpanded value is kept.
      if (length > 0 && length <= sizeof expanded / sizeof expanded[0]) value = expanded;
    }
    // The folder is added only after expansion, since a variable may itself bring in the folder
    // that UserFontFilePath looks for.
    files.push_back(UserFontFilePath(Utf8Text(value)));
  }
  return files;
}

}  // namespace vorntext
