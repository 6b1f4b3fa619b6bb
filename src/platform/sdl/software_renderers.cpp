// Telling GPU renderers from software ones behind SDL's Direct3D and OpenGL renderers.
#include "platform/sdl/software_renderers.hpp"

#include <SDL_opengl.h>

#include <cstring>
#include <initializer_list>

#if defined(_WIN32)
#include <d3d11.h>
#include <d3d9.h>
#include <dxgi.h>
#include <windows.h>
#endif

namespace platform {

bool software_gl_renderer(const char* name) {
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "GDI Generic"})
    if (std::strstr(name, soft)) return true;
  return false;
}

#if defined(_WIN32)

namespace {

// Microsoft's PCI vendor id: its adapters (WARP, the Basic Render Driver) are drawn on the CPU.
constexpr UINT microsoft_vendor = 0x1414;

bool under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Wine presents every host GPU, llvmpipe included, as some card of its list; what it draws with
// is the host's OpenGL, asked here through a context of a hidden window of its own.
bool wine_draws_in_software() {
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return false;
  bool soft = false;
  if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    soft = get_string && software_gl_renderer(reinterpret_cast<const char*>(get_string(GL_RENDERER)));
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(window);
  return soft;
}

template <typename T>
void release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

UINT d3d9_vendor(IDirect3DDevice9* device) {
  UINT vendor = 0;
  IDirect3D9* d3d = nullptr;
  D3DDEVICE_CREATION_PARAMETERS params;
  D3DADAPTER_IDENTIFIER9 id;
  if (SUCCEEDED(device->GetCreationParameters(&params)) && SUCCEEDED(device->GetDirect3D(&d3d)) &&
      SUCCEEDED(d3d->GetAdapterIdentifier(params.AdapterOrdinal, 0, &id)))
    vendor = id.VendorId;
  release(d3d);
  return vendor;
}

UINT d3d11_vendor(ID3D11Device* device) {
  UINT vendor = 0;
  IDXGIDevice* dxgi = nullptr;
  IDXGIAdapter* adapter = nullptr;
  DXGI_ADAPTER_DESC desc;
  if (SUCCEEDED(device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgi))) &&
      SUCCEEDED(dxgi->GetAdapter(&adapter)) && SUCCEEDED(adapter->GetDesc(&desc)))
    vendor = desc.VendorId;
  release(adapter);
  release(dxgi);
  return vendor;
}

}  // namespace

bool direct3d_drawn_in_software(SDL_Renderer* renderer) {
  UINT vendor = 0;
  if (IDirect3DDevice9* d9 = SDL_RenderGetD3D9Device(renderer)) {
    vendor = d3d9_vendor(d9);
    d9->Release();
  } else if (ID3D11Device* d11 = SDL_RenderGetD3D11Device(renderer)) {
    vendor = d3d11_vendor(d11);
    d11->Release();
  } else {
    return false;
  }
  if (vendor == microsoft_vendor) return true;
  return under_wine() && wine_draws_in_software();
}

#else

bool direct3d_drawn_in_software(SDL_Renderer*) {
  return false;
}

#endif

}  // namespace platform
