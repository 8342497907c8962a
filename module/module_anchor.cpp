// Keeps the module library non-empty while it is being assembled.
namespace keldoran_module_anchor {}
