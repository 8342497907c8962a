// Keeps the test support library non-empty.
namespace keldoran_test_support_anchor {}
