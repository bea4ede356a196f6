// Sorting of the list tables in the browser: a click on a header marked data-sort sorts by the
// cells' data-order keys (the server's keys), again to reverse.
(function() {
    function keyOf(row, column) {
        var cell = row.cells[column];
        if (!cell) return '';
        var key = cell.getAttribute('data-order');
        return (key !== null ? key : cell.textContent).toLowerCase();
    }
    function sortTable(table, column, ascending) {
        var body = table.tBodies[0];
        if (!body) return;
        var rows = [];
        for (var i = 0; i < body.rows.length; i++) rows.push(body.rows[i]);
        if (rows.length < 2) return;
        rows.sort(function(a, b) {
            var x = keyOf(a, column), y = keyOf(b, column);
            var order = x < y ? -1 : (x > y ? 1 : 0);
            return ascending ? order : -order;
        });
        for (var j = 0; j < rows.length; j++) body.appendChild(rows[j]);
        var heads = table.querySelectorAll('th[data-sort]');
        for (var h = 0; h < heads.length; h++) {
            if (columnIndex(heads[h]) == column) heads[h].setAttribute('data-sorted', ascending ? 'up' : 'down');
            else heads[h].removeAttribute('data-sorted');
        }
        table.setAttribute('data-sortcolumn', column);
        table.setAttribute('data-asc', ascending ? 1 : 0);
    }
    function columnIndex(th) {
        var index = 0;
        for (var c = th.parentNode.firstElementChild; c && c != th; c = c.nextElementSibling) index++;
        return index;
    }
    function attach(table) {
        var heads = table.querySelectorAll('th[data-sort]');
        for (var i = 0; i < heads.length; i++) {
            heads[i].addEventListener('click', function() {
                var column = columnIndex(this);
                var current = parseInt(table.getAttribute('data-sortcolumn'), 10);
                var asc = table.getAttribute('data-asc') != '0';
                sortTable(table, column, current == column ? !asc : true);
            });
        }
    }
    function init() {
        var tables = document.querySelectorAll('table.hltbl');
        for (var i = 0; i < tables.length; i++) {
            if (tables[i].getAttribute('data-sortready')) continue;
            tables[i].setAttribute('data-sortready', '1');
            attach(tables[i]);
        }
    }
    if (document.readyState == 'loading') document.addEventListener('DOMContentLoaded', init);
    else init();
})();
