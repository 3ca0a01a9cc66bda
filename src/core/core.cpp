// pelmora_core gathers the engine's modules into one library; it has no code of its own.
namespace pm {
int g_coreLibraryAnchor = 0;
}
